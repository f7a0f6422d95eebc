#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "examples/host/Part.h"
#include "examples/host/Save.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/module/RestTest.h"

namespace Testing {

using ExampleHost::Part;
using ExampleHost::RelationType;
using ExampleHost::SaveKind;
using ExampleHost::SaveParts;
using testing::ElementsAre;
using testing::IsEmpty;

/// A REST session that publishes structure, and the parts that are open in it.
class RestSaveTest : public RestTest {
protected:
    using Facts = std::vector<std::string>;

    std::string WriteFile(const std::string& name, const std::string& content)
    {
        return m_folder.Write("work/" + name, content);
    }

    Part& NewPart(const std::string& name, const std::string& content = "first")
    {
        return m_parts.emplace_back(WriteFile(name, content));
    }

    Part& SavedPart(const std::string& name)
    {
        Part& part = NewPart(name);
        EXPECT_THAT(Save({&part}), IsClean());
        return part;
    }

    /// Runs all phases and, when they left no error, marks the parts as saved.
    OperationError Save(const std::vector<Part*>& parts, SaveKind kind = SaveKind::Save)
    {
        OperationError errors = SaveParts(*m_factory.GetSaveService(), {parts.begin(), parts.end()}, kind);
        if (errors.HasAnyErrors(Severity::Error)) return errors;
        for (Part* part : parts) {
            part->MarkSaved(part->document);
        }
        return errors;
    }

    /// What the cloud holds of a design, sorted, with duplicates.
    Facts Stored(const std::string& fileName) const
    {
        const auto design = m_cloud.FindDesign(fileName);
        if (!design) return {};

        const auto content = [](const LocalCloud::File& file) { return file.Content().value_or("(none)"); };
        Facts facts{"file: " + content(design->master)};
        for (const auto& file : design->attachments) {
            facts.push_back("attached " + file.fileName + ": " + content(file));
        }
        for (const auto& file : design->relatedFiles) {
            facts.push_back("related " + file.fileName + ": " + content(file));
        }
        for (const auto& child : design->children) {
            facts.push_back("child " + child.properties.at("name") + ": " + child.fileName);
        }
        for (const auto& relation : design->relations) {
            facts.push_back("link " + relation.type + ": " + relation.secondaryFileName);
        }
        std::ranges::sort(facts);
        return facts;
    }

    /// Answers the next request to the endpoint with this JSON in place of carrying it out.
    void Answer(const std::string& endpoint, const char* json, int status = 200)
    {
        m_cloud.Script({.endpoint = endpoint}, Fault::WithJson(status, Json::parse(json)));
    }

    ScopedEnvironment m_publishStructure{"TOLM_CLOUD_PUBLISH_PARENT_CHILD", "1"};
    std::deque<Part> m_parts;
};

/// The keys of an error list.
inline std::vector<UString> Blamed(const OperationError& errors)
{
    return errors.GetErrorStringIdentifiers(Severity::Error);
}

}  // namespace Testing
