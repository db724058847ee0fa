#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>

namespace binimus::test {

// A double-click as the system delivers it: press, release, double-click,
// release. (The test library's widget double-click alone leaves its button
// marked as held, which turns later tests' moves into drags.)
inline void doubleClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

} // namespace binimus::test
