/*
 * Four worker threads call the static getters and the date format and parse functions in a loop.
 * Meanwhile the main thread changes the fetch size, the date format and a check box and presses OK
 * forty times. Each value a worker reads must be one that some OK could have produced, and each
 * formatted text must parse back. Any other result counts as wrong, and the test ends by checking
 * the values of the last OK.
 */
#include "app/services/caOptions.h"

#include "app/services/Prefs.h"

#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>
#include <wx/propgrid/propgrid.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

// Statement threads read options and format dates while the user confirms the dialog.
TEST(caOptionsThreadTest, GettersFromWorkersWhileTheDialogIsConfirmed)
{
    testsupport::TempDir dir;
    // The forty saves go under this temporary folder.
    Prefs::Set("ConfigPath", dir.Path());
    std::unique_ptr<caOptions> options(new caOptions(nullptr));
    wxPropertyGrid* grid = options->GetPropertyGrid();

    const wxDateTime sample(5, wxDateTime::Mar, 2026, 9, 7, 0);
    const std::set<wxString> formats = {"DD-MM-RR", "YYYY/MM/DD"};
    // 5 March 2026 at 09:07, with the default time format HH12:MI PM, gives one of these texts
    // under each date format.
    const std::set<wxString> texts = {"05-03-26 09:07 AM", "2026/03/05 09:07 AM"};

    std::atomic<bool> stop{false};
    std::atomic<long> reads{0};
    std::atomic<long> wrong{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            while (!stop.load()) {
                const int fetch = caOptions::GetInt(9);
                const wxString format = caOptions::GetNlsDateFormat();
                const wxString text = caOptions::FormatDateTime(sample);
                const wxDateTime back = caOptions::ParseDateTime(text);
                const wxString font = caOptions::GetString(26);
                caOptions::GetBool(6);
                caOptions::GetOciLibraryDir();
                caOptions::GetNlsTimestampFormat();
                if ((fetch != 500 && fetch != 1000) || !formats.count(format) || !texts.count(text) ||
                    !back.IsValid() || !font.StartsWith("10; "))
                    ++wrong;
                ++reads;
            }
        });

    // Waits until the workers are running, so the edits overlap with their reads.
    ASSERT_TRUE(testsupport::WaitFor([&] { return reads.load() > 100; }));
    for (int i = 0; i < 40; ++i) {
        const bool odd = i % 2 != 0;
        grid->ChangePropertyValue(options->GetProperty(9), wxVariant(odd ? 1000L : 500L));
        // Choice index 10 is YYYY/MM/DD and index 0 is DD-MM-RR, the two entries of formats.
        grid->ChangePropertyValue(options->GetProperty(0), wxVariant(odd ? 10L : 0L));
        grid->ChangePropertyValue(options->GetProperty(6), wxVariant(odd));
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(options->FindWindow(wxID_OK));
        options->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    }
    const long before = reads.load();
    // The workers go on reading for a while after the last OK.
    ASSERT_TRUE(testsupport::WaitFor([&] { return reads.load() > before + 100; }));
    stop = true;
    for (auto& worker : workers)
        worker.join();

    EXPECT_EQ(0, wrong.load());
    // The last loop pass, i = 39, is odd, so the last OK stored 1000 and YYYY/MM/DD.
    EXPECT_EQ(1000, caOptions::GetInt(9));  // the last confirmed value
    EXPECT_EQ("YYYY/MM/DD", caOptions::GetNlsDateFormat());
    Prefs::Set("ConfigPath", "");
}

}  // namespace
