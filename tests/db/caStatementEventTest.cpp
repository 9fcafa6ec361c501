/*
 * Tests caStatementEvent in three ways. It checks that the error line is stored relative to the
 * start line. It checks that creation through the wxWidgets class registry yields the documented
 * defaults. It checks that an event posted from a worker thread with wxPostEvent reaches the
 * handler as copies that later changes by the sender do not touch. The last test receives through
 * StatementRecorder and polls with WaitFor until the event loop has delivered.
 */
#include "db/caStatementEvent.h"
#include "caStatementRecorder.h"
#include <gtest/gtest.h>
#include <thread>
#include <memory>
#include <vector>

using statementtest::StatementRecorder;

TEST(caStatementEvent, ErrorLineCountsFromTheStartLine)
{
    caStatementEvent event(caEVT_STATEMENT, 1);
    // SetErrorLine adds the current start line. With the default of -1, 2 is stored as 1; after
    // SetStartLine(10), 2 becomes 12.
    event.SetErrorLine(2);
    EXPECT_EQ(event.GetErrorLine(), 1) << "a new event's start line is -1";
    event.SetStartLine(10);
    event.SetErrorLine(2);
    EXPECT_EQ(event.GetErrorLine(), 12);

    // Clone copies the stored line as it is, so it stays 12 instead of becoming 22.
    std::unique_ptr<wxEvent> clone(event.Clone());
    const auto& copy = static_cast<const caStatementEvent&>(*clone);
    EXPECT_EQ(copy.GetErrorLine(), 12) << "a copy does not add the start line again";
    EXPECT_EQ(copy.GetStartLine(), 10);
}

TEST(caStatementEvent, DynamicCreationGivesTheDefaults)
{
    // This works only if the class is registered for dynamic creation; the object comes from the
    // default constructor.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("caStatementEvent"));
    auto* event = dynamic_cast<caStatementEvent*>(made.get());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->GetEventType(), wxEVT_NULL);
    EXPECT_EQ(event->GetId(), 0);
    EXPECT_EQ(event->GetStartLine(), -1);
    EXPECT_EQ(event->GetErrorPos(), -1);
    EXPECT_EQ(event->GetErrorLine(), -1);
    EXPECT_EQ(event->GetErrorColumn(), -1);
    EXPECT_TRUE(event->GetMessage().empty());
    EXPECT_TRUE(event->GetConnectionName().empty());
    EXPECT_EQ(event->GetErrorCode(), 0) << "no code a receiver treats as a lost session";
    // The event derives from wxNotifyEvent.
    EXPECT_TRUE(dynamic_cast<wxNotifyEvent*>(made.get()));
}

// A worker posts one event twice, changing it in between and then destroying it: the
// window receives two independent copies whose unchanged fields are equal.
TEST(caStatementEvent, PostedFromAWorkerArrivesAsIndependentCopies)
{
    StatementRecorder receiver;
    std::thread worker([&receiver] {
        caStatementEvent event(caEVT_STATEMENT, 7);
        event.SetStatus(caStatementEvent::kStarted);
        event.SetStartLine(4);
        // A 1000-character message checks that a long string survives the copy across threads
        // intact.
        event.SetMessage(wxString('m', 1000));
        event.SetConnectionName("SCOTT@local:demo(1)");
        event.SetStatementKind(kSqlUpdate);
        // Each wxPostEvent queues its own copy, so the second post carries kFinished while the
        // first keeps kStarted.
        wxPostEvent(&receiver, event);
        event.SetStatus(caStatementEvent::kFinished);
        wxPostEvent(&receiver, event);
        // These edits, and the destruction at the end of the lambda, must not reach the copies
        // already queued.
        event.SetMessage("changed after posting");
        event.SetConnectionName(wxString());
    });
    worker.join();
    // ASSERT stops the test if WaitFor gives up before both events have arrived.
    ASSERT_TRUE(testsupport::WaitFor([&] { return receiver.events.size() == 2; }));

    EXPECT_EQ(receiver.events[0].GetStatus(), caStatementEvent::kStarted);
    EXPECT_EQ(receiver.events[1].GetStatus(), caStatementEvent::kFinished);
    for (const caStatementEvent& e : receiver.events) {
        EXPECT_EQ(e.GetEventType(), caEVT_STATEMENT);
        EXPECT_EQ(e.GetStartLine(), 4);
        EXPECT_EQ(e.GetMessage(), wxString('m', 1000));
        EXPECT_EQ(e.GetConnectionName(), "SCOTT@local:demo(1)");
        EXPECT_EQ(e.GetStatementKind(), kSqlUpdate);
    }
}
