/*
 * Checks RecordingMessageService, which replaces messageService() while it lives and answers
 * msgBox and inputBox from queued answers or defaults. It records each box and puts the previous
 * service back when it is destroyed.
 */
#include "platform/lang/MessageService.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(MessageService, RecorderCapturesAndAnswers) {
    RecordingMessageService recorder;
    EXPECT_EQ(msgBox("Save Changes?", MbYesNo), AnswerYes); // first button by default
    recorder.queueAnswer(AnswerNo);
    EXPECT_EQ(msgBox("Again?", MbYesNo, "file.vl2"), AnswerNo);
    recorder.queueInput("12");
    EXPECT_EQ(inputBox("Bars?", "", "4"), "12");
    // The queued input was used up by the call before, so this one gets its default "4".
    EXPECT_EQ(inputBox("Bars?", "", "4"), "4");

    // Two message boxes and two input boxes were recorded, in call order.
    ASSERT_EQ(recorder.count(), 4u);
    EXPECT_EQ(recorder.boxes()[0].caption, "Velmora 2.2");
    EXPECT_EQ(recorder.boxes()[1].caption, "file.vl2");
    EXPECT_TRUE(recorder.last().isInput);
}

TEST(MessageService, RecorderUninstallsItself) {
    MessageService* before = &messageService();
    {
        RecordingMessageService recorder;
        EXPECT_EQ(&messageService(), &recorder);
    }
    EXPECT_EQ(&messageService(), before);
}
