#include <string>
#include <vector>

#include "platform/system/L10N.h"
#include "tests/support/module/ModuleTest.h"

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class CloudAttributes : public ModuleTest {
protected:
    Attr::IDescriptionDepository& Depository()
    {
        return *m_factory.GetBasicPartService()->GetAttributeDescriptionDepository();
    }

    /// One line per attribute: what sets it apart, and then the occasions on which it is required.
    std::vector<std::string> Summarize()
    {
        std::vector<std::string> lines;
        for (const Attr::Desc& description : Depository().GetDescriptions()) {
            const Attr::Desc::Traits& traits = description.GetTraits();
            EXPECT_TRUE(traits.pdmBased && !traits.canBeDeleted && description.GetCategory() == "Cloud Properties");

            UString line = System::Format("%s %s %d %d%s%s%s%s%s", description.GetTitle().utf8_str(),
                                          traits.alias.utf8_str(), traits.primaryDialogOrder, traits.maxStringSize,
                                          traits.canBeAutoAssignedByPdm ? " auto" : "",
                                          traits.lockOnSave ? " lock" : "", traits.ownedBySystem ? " system" : "",
                                          traits.pdmMaster ? " master" : "", traits.hidden ? " hidden" : "");
            for (const Attr::BehaviorCust& behavior : Depository().GetBehaviorCustomizations(description.GetTitle())) {
                EXPECT_EQ(behavior.requiredWithKey, Attr::ControlKeyValue::Required);
                line += System::Format(" [%d%s]", static_cast<int>(behavior.key),
                                       behavior.copyAttributeOnObjectCopy ? " copy" : "");
            }
            lines.push_back(line.str());
        }
        return lines;
    }
};

TEST_F(CloudAttributes, AreDescribedOnceInTheUsersLanguage)
{
    System::L10N::AddTranslation("libcirrelservices", "CloudCompNoAttr", "Nummer");
    const Attr::IDescriptionDepository& depository = Depository();
    UNDO_undo();

    EXPECT_EQ(&Depository(), &depository);
    EXPECT_TRUE(depository.IsEnabled());
    EXPECT_EQ(depository.GetNamingPattern(Attr::PatternKind::DisplayName),
              "${DESIGN_PART_NO}/${DESIGN_PART_REV}-${DESIGN_PART_NAME}");
    EXPECT_THAT(Summarize(), ElementsAre("DESIGN_PART_NAME Name 100 0 auto [0] [2] [1 copy]",
                                         "DESIGN_PART_NO Nummer 101 6 auto lock [0] [2] [1 copy]",
                                         "DESIGN_PART_REV Revision 102 2 auto lock [0] [2] [1]",
                                         "DESIGN_PART_DESC Description 0 0", "DESIGN_PART_CATEGORY Category 0 0 system",
                                         "DESIGN_PART_PROJECT Project 0 0 system master"));
}

TEST_F(CloudAttributes, AreHiddenAndNeverRequiredWhileCollaboratingWithoutAGateway)
{
    Utils::SetMode(Utils::Mode::FileCollaboration, true);
    EXPECT_THAT(Summarize(), testing::AllOf(SizeIs(6), testing::Each(testing::EndsWith(" hidden"))));
}

}  // namespace
}  // namespace Testing
