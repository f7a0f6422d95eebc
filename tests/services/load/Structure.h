#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "examples/host/Assembly.h"
#include "tests/support/module/ModuleTest.h"

namespace Testing {

using Names = std::vector<std::string>;
/// Every file name with the names of its children. A child that is no key does not exist.
using Structure = std::map<std::string, Names>;
using Contents = std::map<std::string, std::string>;

/// A part file of these tests holds its own name, then those of its children.
inline std::string ContentOf(const std::string& name, const Names& children)
{
    std::string content = name;
    for (const std::string& child : children) {
        content += " " + child;
    }
    return content;
}

inline ExampleHost::ChildNames ReadChildNames(const UString& path)
{
    std::istringstream words(ReadFile(path.str()));
    ExampleHost::ChildNames names;
    std::string word;
    for (words >> word; words >> word;) {
        names.insert(word);
    }
    return names;
}

inline Contents ContentsOf(const Structure& structure)
{
    Contents contents;
    for (const auto& [name, children] : structure) {
        contents[name] = ContentOf(name, children);
    }
    return contents;
}

/// What lies on disk for each opened part, by the name of its document.
inline Contents ContentsOf(const ExampleHost::Assembly& assembly)
{
    Contents contents;
    for (const auto& [document, path] : assembly.parts) {
        EXPECT_EQ(document->GetFilePath(), path);
        EXPECT_TRUE(contents.emplace(document->GetDisplayName().str(), ReadFile(path.str())).second) << path.str();
    }
    return contents;
}

/// An assembly of that many parts, named "part0.prt" and so on.
inline Structure Flat(const std::string& name, int partCount)
{
    Structure structure{{name, {}}};
    for (int i = 0; i < partCount; ++i) {
        structure[structure[name].emplace_back("part" + std::to_string(i) + ".prt")];
    }
    return structure;
}

/// Four levels, with three pages of children, a repeated occurrence, a shared sub-assembly and the missing "lost.prt".
inline Structure Machine()
{
    Structure structure = Flat("frame.prt", 120);
    structure.insert({{"top.prt", {"left.prt", "right.prt", "frame.prt", "Bolt.prt"}},
                      {"left.prt", {"axle.prt", "lost.prt"}},
                      {"right.prt", {"axle.prt", "Bolt.prt"}},
                      {"axle.prt", {"wheel.prt", "wheel.prt", "Bolt.prt"}},
                      {"wheel.prt", {}},
                      {"Bolt.prt", {}}});
    return structure;
}

/// Each level has two assemblies, which both hold both of the next. The last level holds "top.prt" and itself again.
inline Structure Tangle(int levels)
{
    Structure structure;
    Names parents{"top.prt"};
    for (int level = 0; level < levels; ++level) {
        const Names children{"a" + std::to_string(level) + ".prt", "b" + std::to_string(level) + ".prt"};
        for (const std::string& parent : parents) {
            structure[parent] = children;
        }
        parents = children;
    }
    for (const std::string& parent : parents) {
        structure[parent] = {"top.prt", parent};
    }
    return structure;
}

}  // namespace Testing
