#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// Paces a repaint that a stream of changes asks for to one per displayed frame: the first ask
// runs at once, those that follow within the frame run once at its end. Moves keep coming
// faster than a window can show them, and each one shown costs a whole repaint.
class TFramePace : public QObject {
public:
    TFramePace(QObject* parent, std::function<void()> run);

    void Ask();
    // What was asked is done another way: nothing runs at the frame's end.
    void Cancel() { asked_ = false; }

private:
    void Run();

    std::function<void()> run_;
    QTimer frame_;
    bool asked_ = false;
};
