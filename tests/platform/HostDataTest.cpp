/*
 * Checks errors collected under string keys, part attributes with their descriptions, and bytes
 * saved for undo. Errors live in an object that each user owns, while attributes and saved bytes
 * lie behind free functions and outlast a single call. Values written there are therefore visible
 * to whatever asks later in the same process.
 */
#include <gmock/gmock.h>

#include "platform/data_management/OperationError.h"
#include "platform/utilities/Attributes.h"

namespace Quor::DataManagement {
namespace {

using testing::ElementsAre;

TEST(OperationError, MergesUnderEachKeyAndAnswersBySeverity)
{
    const ErrorValue note{.code = 1, .message = "note", .severity = Severity::Information};
    // Without a given severity the value counts as an error, which the filter by severity relies
    // on below.
    const ErrorValue failure{.code = 2, .message = "failure"};
    OperationError errors;
    errors.AddError("b", note);
    EXPECT_TRUE(errors.HasAnyErrors());
    EXPECT_FALSE(errors.HasAnyErrors(Severity::Error));

    OperationError more;
    more.AddError("b", failure);
    more.AddError("a", note);
    // Merging appends under a key that exists, so "b" holds the note and then the failure.
    errors.MergeIn(more);
    EXPECT_THAT(errors.GetErrorStringIdentifiers(), ElementsAre("a", "b"));
    EXPECT_THAT(errors.GetErrorStringIdentifiers(Severity::Error), ElementsAre("b"));

    // Taking also removes, which is why "b" is absent from the text below.
    EXPECT_THAT(errors.TakeErrors("b"), ElementsAre(note, failure));
    // An error without a message gets its text from its code.
    errors.AddError("c", {.code = 1020001});
    EXPECT_EQ(errors.ToString(), "a: note (1)\nc: The file was not found. (1020001)\n");
}

TEST(Attributes, APartHasItsOwnAttributesAndThoseThatADepositoryDescribes)
{
    Attr::SetUserAttribute(1, "OWN", Attr::Value("first"));
    Attr::SetUserAttribute(1, "OWN", Attr::Value("second"));
    // With true the depository is created for these names, and with false the last line finds the
    // same one again.
    Attr::IDescriptionDepository* const depository = Attr::CreateAttributeDescriptionDepository({"a", "b"}, true);
    Attr::CreateDescription({"Category", "SHARED", Attr::Type::String}, *depository);

    EXPECT_EQ(Attr::GetUserAttribute(1, "OWN")->GetStringValue(), "second");
    EXPECT_TRUE(Attr::HasDescription(1, "OWN"));
    EXPECT_FALSE(Attr::HasDescription(2, "OWN"));
    EXPECT_TRUE(Attr::HasDescription(2, "SHARED"));
    EXPECT_EQ(Attr::CreateAttributeDescriptionDepository({"a", "b"}, false), depository);
}

TEST(Undo, PutsBackTheEarliestBytesOnce)
{
    int value = 1;
    UNDO_save_bytes(&value, sizeof value);
    value = 2;
    // The second save of the same address must not replace the first, or undoing would give 2.
    UNDO_save_bytes(&value, sizeof value);
    value = 3;
    UNDO_undo();
    EXPECT_EQ(value, 1);

    value = 4;
    // The first undo used up the saved bytes, so the 4 stays.
    UNDO_undo();
    EXPECT_EQ(value, 4);
}

}  // namespace
}  // namespace Quor::DataManagement
