// The type-ahead combo box: typing one character completes from the items; deleting,
// pasting or setting a whole text does not.
#include "controls/wxAutoComboBox.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

class wxAutoComboBoxTest : public ::testing::Test {
protected:
    // The combo box needs a parent window; the fixture's destructor destroys this frame, and the
    // box goes with it as its child.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "combo");
    wxAutoComboBox* box = new wxAutoComboBox(frame, wxID_ANY, wxString(), wxDefaultPosition, wxSize(180, -1),
                                             wxArrayString(), wxCB_DROPDOWN, wxDefaultValidator, "Auto Text Control");

    wxAutoComboBoxTest()
    {
        // Item order matters: completion takes the first item that matches, so "o" reaches
        // ORCL.WORLD (index 1) before orcl2 (index 2).
        for (const char* item : {"PROD", "ORCL.WORLD", "orcl2", "TEST"})
            box->Append(item);
    }
    ~wxAutoComboBoxTest() override { frame->Destroy(); }

    // Returns the selected part of the text: GetSelection gives the from and to positions, and
    // Mid(from, to - from) cuts them out. After "o" completes to "ORCL.WORLD", positions 1 to 10
    // give "RCL.WORLD".
    wxString Selected() const
    {
        long from = 0, to = 0;
        box->GetSelection(&from, &to);
        return box->GetValue().Mid(from, to - from);
    }
};

}  // namespace

TEST_F(wxAutoComboBoxTest, TypedCharacterCompletesFromTheFirstMatchingItem)
{
    // Matching ignores case, and the completed text takes the item's own spelling, so "o" becomes
    // "ORCL.WORLD".
    box->SetValue("o");
    EXPECT_EQ(box->GetValue(), "ORCL.WORLD");
    EXPECT_EQ(Selected(), "RCL.WORLD") << "the completed part is selected for the next key";

    box->SetValue("or");  // the next key replaces the selection
    EXPECT_EQ(box->GetValue(), "ORCL.WORLD");
    box->SetValue("orcl2");
    EXPECT_EQ(box->GetValue(), "orcl2") << "a whole text is not completed";
    box->SetValue("orcl");  // Backspace
    EXPECT_EQ(box->GetValue(), "orcl");
    box->SetValue("orclx");
    EXPECT_EQ(box->GetValue(), "orclx") << "no item begins so";
}

TEST_F(wxAutoComboBoxTest, FindCompletionIgnoresCase)
{
    // "te" finds TEST at index 3 and "ORCL2" finds orcl2 at index 2, whatever the case; an empty
    // prefix gives -1 rather than the first item.
    EXPECT_EQ(box->FindCompletion("te"), 3);
    EXPECT_EQ(box->FindCompletion("ORCL2"), 2);
    EXPECT_EQ(box->FindCompletion("x"), -1);
    EXPECT_EQ(box->FindCompletion(""), -1);
    box->Clear();
    EXPECT_EQ(box->FindCompletion("p"), -1);
}
