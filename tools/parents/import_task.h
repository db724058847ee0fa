#pragma once

#include "add_drawing.h"

#include <QObject>
#include <atomic>

class QThread;

namespace binimus::parents {

// A preview or an add run on a thread of its own, so the window answers
// while the pages are cleaned: progress and the result come back as
// signals on the window's thread; cancel stops it before anything is
// written.
class ImportTask : public QObject {
    Q_OBJECT
public:
    explicit ImportTask(QObject* parent = nullptr);
    // Cancels what runs and waits for it to stop.
    ~ImportTask() override;

    bool isRunning() const { return thread_ != nullptr; }
    void preview(add_drawing::Request request);
    void add(add_drawing::Request request, add_drawing::Preview preview);
    // Nothing is written after this; the running step ends at its next page.
    void cancel() { cancelled_ = true; }

signals:
    void progress(int done, int count);
    // A preview's page as soon as it is cleaned, in order.
    void pagePreviewed(const add_drawing::ImportPage& page);
    void previewed(const add_drawing::Preview& preview);
    void added(const add_drawing::Outcome& outcome);

private:
    void run(std::function<void()> work);
    // The request told to report its progress here and stop on cancel.
    add_drawing::Request watched(add_drawing::Request request);

    QThread* thread_ = nullptr;
    std::atomic<bool> cancelled_ = false;
};

} // namespace binimus::parents
