/*
 * Runs the callback at once while the timer is idle; during a frame it just sets asked_, which the
 * timeout turns into a single run.
 */
#include "app/frame_pace.h"

namespace {

constexpr int kFrameMs = 16;

}  // namespace

TFramePace::TFramePace(QObject* parent, std::function<void()> run)
    : QObject(parent), run_(std::move(run))
{
    frame_.setSingleShot(true);
    frame_.setInterval(kFrameMs);
    connect(&frame_, &QTimer::timeout, this, [this] {
        if (asked_)
            Run();
    });
}

void TFramePace::Ask()
{
    if (frame_.isActive())
        asked_ = true;
    else
        Run();
}

void TFramePace::Run()
{
    asked_ = false;
    // The timer starts before the callback, so an ask made from inside run_ waits for the frame's
    // end instead of recursing.
    frame_.start();
    run_();
}
