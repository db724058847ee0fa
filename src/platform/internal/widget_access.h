#pragma once

#include "control.h"
#include "window.h"

#include <QWidget>

// The widgets behind controls and windows, for the platform layer's own code,
// tests and benchmarks only: the application speaks in controls, and its
// build cannot reach this folder.
namespace binimus {

QWidget* widgetOf(const Control& control);
QWidget* widgetOf(const Window& window);
// A container for controls placed directly on a plain widget (a test's window).
Container containerOn(QWidget* widget);

} // namespace binimus
