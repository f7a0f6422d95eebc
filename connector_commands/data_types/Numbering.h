#pragma once

#include <cstdint>

#include "connector_commands/core/Record.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes {

struct PendraNamingRuleDefinition {
    XelString Description;
    std::int32_t IncrementBy = 0;
    XelString InitialValue;
    XelString MaxValue;
    XelString Name;
    XelString Pattern;
    XelString Prefix;
    XelString Suffix;
    XelString Type;
    XelString DomainName;

    static void Fields(auto& self, auto& field)
    {
        field("Description", self.Description);
        field("IncrementBy", self.IncrementBy);
        field("InitialValue", self.InitialValue);
        field("MaxValue", self.MaxValue);
        field("Name", self.Name);
        field("Pattern", self.Pattern);
        field("Prefix", self.Prefix);
        field("Suffix", self.Suffix);
        field("Type", self.Type);
        field("DomainName", self.DomainName);
    }
};

struct PendraGetNextIdInfo {
    XelString PropertyName;
    XelString Number;
    XelString Revid;

    static void Fields(auto& self, auto& field)
    {
        field("PropertyName", self.PropertyName);
        field("Number", self.Number);
        field("Revid", self.Revid);
    }
};

struct PendraGetNextRevisionIdInfo {
    XelString RevisionFilepath;
    XelString Revid;

    static void Fields(auto& self, auto& field)
    {
        field("RevisionFilepath", self.RevisionFilepath);
        field("Revid", self.Revid);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes
