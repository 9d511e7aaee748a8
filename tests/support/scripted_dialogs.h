#pragma once

#include "platform/dialogs.h"

#include <QDialog>
#include <QStringList>
#include <deque>
#include <gtest/gtest.h>
#include <vector>

// Answers message boxes, file dialogs and modal dialogs from queues the test fills, and
// records every request. Installed for its lifetime; the previous responder comes back after.
// Empty queues answer IDOK, and Cancel (an empty path) for files.
class TScriptedDialogs : public TDialogResponder {
public:
    TScriptedDialogs() { previous_ = SetDialogResponder(this); }
    ~TScriptedDialogs() override { SetDialogResponder(previous_); }
    TScriptedDialogs(const TScriptedDialogs&) = delete;
    TScriptedDialogs& operator=(const TScriptedDialogs&) = delete;

    int Message(const TMessageRequest& request) override
    {
        messages.push_back(request);
        return Next(messageAnswers, int(IDOK));
    }

    QString File(const TFileRequest& request) override
    {
        files.push_back(request);
        return Next(fileAnswers, QString());
    }

    int Dialog(QDialog& dialog) override
    {
        dialogTitles << dialog.windowTitle();
        return Next(dialogAnswers, int(IDOK));
    }

    std::deque<int> messageAnswers;
    std::deque<QString> fileAnswers;
    std::deque<int> dialogAnswers;

    std::vector<TMessageRequest> messages;
    std::vector<TFileRequest> files;
    QStringList dialogTitles;

private:
    template <typename T>
    static T Next(std::deque<T>& answers, T fallback)
    {
        if (answers.empty())
            return fallback;
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }

    TDialogResponder* previous_ = nullptr;
};

// Exactly one message box was shown, with the exclamation icon and these texts and buttons.
inline void ExpectOneMessage(const TScriptedDialogs& dialogs, const QString& text,
                             const QString& caption = QStringLiteral("Error"),
                             TMessageButtons buttons = MB_OK)
{
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const TMessageRequest& shown = dialogs.messages[0];
    EXPECT_EQ(shown.text, text);
    EXPECT_EQ(shown.caption, caption);
    EXPECT_EQ(shown.icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(shown.buttons, buttons);
}
