#pragma once

#include "state/state.h"

#include <QImage>
#include <QSize>
#include <string>

// The resizable layout's charts as a picture of size, each with the view it opens with, from
// the ranges in force: "all" sets the s-plane on the left and the magnitude over the time
// response on the right, halves of equal share, each under its title; "splane", "magnitude" or
// "time" gives that chart alone and "phase" the phase plot, at the whole size.
QImage ChartsImage(const TZentrixState& state, const std::string& pane, QSize size);
