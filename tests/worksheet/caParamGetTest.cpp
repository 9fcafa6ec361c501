// The bind-variable scan and the "Define Bind Variables" dialog.
#include "worksheet/caParamGet.h"

#include "Common/AppException.h"
#include "support/DialogAnswerer.h"

#include <gtest/gtest.h>
#include <wx/propgrid/propgrid.h>

namespace {

using Names = std::vector<wxString>;

// Looks the grid up among the dialog's children by its fixed id; null if that window is not a
// wxPropertyGrid.
wxPropertyGrid* GridOf(wxDialog* dialog)
{
    return dynamic_cast<wxPropertyGrid*>(dialog->FindWindow(caParamGet::ID_GRID));
}

// The remembered values outlive any one dialog, so they are cleared before and after each test to
// keep one test's answers out of the next.
class caParamGetDialogTest : public ::testing::Test {
protected:
    void SetUp() override { caParamGet::RememberedValues().clear(); }
    void TearDown() override { caParamGet::RememberedValues().clear(); }
    testsupport::DialogAnswerer answers;
};

}  // namespace

// Names come back uppercased and each only once, at its first place. Only statements whose first
// word is select, with, update, insert or delete are scanned, so a leading comment, a bracket, a
// block, DDL or SELECT* with no blank gives nothing. Variables marked out, or with a blank in the
// direction, or with an unclosed bracket, are left out, as is anything inside quotes or comments.
TEST(caParamGetParse, ListsInputVariablesOnceInOrder)
{
    const struct {
        const char* text;
        Names names;
    } cases[] = {
        {"select ename from emp where empno = :id and ename = :NAME", {"ID", "NAME"}},
        {"select :a, :A from dual", {"A"}},
        {"with x as (select :b_1 from dual) select * from x", {"B_1"}},
        {"update t set c = :v<char[10],in>", {"V"}},
        {"update t set c = :v<int,inout>", {"V"}},
        {"update t set c = :v<int>", {"V"}},
        {"insert into t values (:v<int,out>)", {}},
        {"insert into t values (:v<int, in>)", {}},     // a blank makes no direction
        {"delete from t where c = :v<int", {}},         // never closed
        {"begin :x := 1; end;", {}},
        {"declare y int; begin :x := 1; end;", {}},
        {"create table t (c int default :x)", {}},
        {"/* c */ select :x from dual", {}},            // kind from the first word
        {"(select :x from dual)", {}},
        {"SELECT* from t where c = :x", {}},
        {"select ':x', \":y\" from t where c = :z", {"Z"}},
        {"select 1 from t -- where c = :x\nwhere d = :y", {"Y"}},
        {"select /* :x \n :w */ 1 from t where d = :y", {"Y"}},
        {"select x::int, a := 1 from t", {}},
        {"select :a:b from t", {"A"}},                  // a colon right after a name begins nothing
        {"select :a':b' from t", {"A", "B"}},           // nor does a quote: no quoted text opens
        {"select :a\n, :b\tfrom t where c=:c", {"A", "B", "C"}},
    };
    // The text goes with each failure so the failing case can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(caParamGet::ParseBindVariables(c.text), c.names) << c.text;
}

// A colon followed by the end, a blank or a sign throws AppException with the message Missing
// field name.
TEST(caParamGetParse, ColonThatBeginsNoNameIsAnError)
{
    for (const char* text : {"select 1 from t where c = :", "select : x from t", "select :+1 from t"}) {
        try {
            caParamGet::ParseBindVariables(text);
            // Reached only when the call did not throw.
            ADD_FAILURE() << "no error for " << text;
        } catch (const Common::AppException& e) {
            EXPECT_EQ(e.GetMessage(), "Missing field name") << text;
        }
    }
}

// The first dialog shows both names empty and is answered 7369 and SMITH; the second statement's
// :name is offered the remembered SMITH, so names match across statements regardless of case.
TEST_F(caParamGetDialogTest, OkStoresTheValuesAndOffersThemAgain)
{
    const wxString sql = "select ename from emp where empno = :id and ename = :NAME";
    std::vector<std::pair<wxString, wxString>> shown;
    const auto answer = [&shown](const wxString& id, const wxString& name) {
        // Fills the grid as a user would and returns wxID_OK as the pressed button; ID is set only
        // when present, because the second statement lists only NAME.
        return [&shown, id, name](wxDialog* dialog) {
            wxPropertyGrid* grid = GridOf(dialog);
            EXPECT_EQ(dialog->GetTitle(), "Define Bind Variables");
            // Records label and shown value of every property before anything is changed.
            for (wxPropertyGridIterator it = grid->GetIterator(); !it.AtEnd(); ++it)
                shown.emplace_back((*it)->GetLabel(), (*it)->GetValueAsString());
            if (grid->GetPropertyByName("ID"))
                grid->SetPropertyValue("ID", id);
            grid->SetPropertyValue("NAME", name);
            return wxID_OK;
        };
    };
    answers.Queue(answer("7369", "SMITH"));
    bool confirmed = false;
    caBindValues values = caParamGet::AskBindValues(nullptr, sql, confirmed);
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(values, (caBindValues{{"ID", "7369"}, {"NAME", "SMITH"}}));
    EXPECT_EQ(shown, (std::vector<std::pair<wxString, wxString>>{{"ID", ""}, {"NAME", ""}}));

    shown.clear();
    answers.Queue(answer("7499", "O'Brien"));
    values = caParamGet::AskBindValues(nullptr, "select :name from dual", confirmed);
    EXPECT_EQ(shown, (std::vector<std::pair<wxString, wxString>>{{"NAME", "SMITH"}}));
    EXPECT_EQ(values, (caBindValues{{"NAME", "O'Brien"}}));
    // The remembered value is replaced by the newest OK answer.
    EXPECT_EQ(caParamGet::RememberedValues().at("NAME"), "O'Brien");
    // Every queued answer was taken by a dialog.
    EXPECT_EQ(answers.Unanswered(), 0u);
}

// A value typed before Cancel is neither returned nor remembered: the result holds each name with
// an empty value and confirmed turns false.
TEST_F(caParamGetDialogTest, CancelGivesEmptyValuesAndKeepsTheRememberedOnes)
{
    caParamGet::RememberedValues()["X"] = "old";
    answers.Queue([](wxDialog* dialog) {
        GridOf(dialog)->SetPropertyValue("X", "new");
        return wxID_CANCEL;
    });
    bool confirmed = true;
    const caBindValues values = caParamGet::AskBindValues(nullptr, "select :x from dual", confirmed);
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(values, (caBindValues{{"X", ""}}));
    EXPECT_EQ(caParamGet::RememberedValues().at("X"), "old");
}

TEST_F(caParamGetDialogTest, NoVariablesShowNoDialogAndLeaveTheFlag)
{
    // The block has no input variables, so AskBindValues returns empty without a dialog and leaves
    // confirmed as it was, true or false.
    for (bool flag : {true, false}) {
        bool confirmed = flag;
        EXPECT_TRUE(caParamGet::AskBindValues(nullptr, "begin :x := 1; end;", confirmed).empty());
        EXPECT_EQ(confirmed, flag);
    }
    EXPECT_TRUE(answers.Shown().empty());
}

TEST_F(caParamGetDialogTest, DialogLayout)
{
    // Built directly: a fixed-size dialog whose label and grid are found by their ids, with a
    // tinted grid background and both OK and Cancel buttons.
    caParamGet dialog(nullptr, wxID_ANY, "Define Bind Variables");
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
    auto* label = dynamic_cast<wxStaticText*>(dialog.FindWindow(caParamGet::ID_LABEL));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLabel(), "Bind Variable List:");
    ASSERT_NE(dialog.GetGrid(), nullptr);
    EXPECT_EQ(dialog.GetGrid()->GetName(), "wxPropertyGrid");
    EXPECT_EQ(dialog.GetGrid()->GetCellBackgroundColour(), wxColour(241, 239, 226));
    EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
    EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);
}
