/*
 * Runs one preview or add at a time on a worker QThread and brings its progress, cleaned pages and
 * result back to this object's thread as queued signals. watched wraps the request's callbacks so
 * every report is posted with invokeMethod and every progress call reads the atomic cancel flag.
 * The final queued lambda joins and deletes the thread before emitting, so isRunning is already
 * false in the result's slot and a new task can start there.
 */
#include "import_task.h"

#include <QThread>

namespace binimus::parents {

ImportTask::ImportTask(QObject* parent) : QObject(parent) {}

ImportTask::~ImportTask() {
    if (thread_) {
        cancel();
        // Joins before deleting, so the worker cannot outlive the object whose members its
        // callbacks use.
        thread_->wait();
        delete thread_;
    }
}

add_drawing::Request ImportTask::watched(add_drawing::Request request) {
    request.onProgress = [this](int done, int count) {
        QMetaObject::invokeMethod(
            this, [this, done, count] { emit progress(done, count); }, Qt::QueuedConnection);
        // Returning false asks the step to stop; the flag is read on the worker thread, hence
        // atomic.
        return !cancelled_.load();
    };
    request.onPage = [this](const add_drawing::ImportPage& page) {
        QMetaObject::invokeMethod(
            this, [this, page] { emit pagePreviewed(page); }, Qt::QueuedConnection);
    };
    return request;
}

void ImportTask::run(std::function<void()> work) {
    cancelled_ = false;
    thread_ = QThread::create(std::move(work));
    thread_->start();
}

void ImportTask::preview(add_drawing::Request request) {
    // A request made while one runs is dropped, not queued.
    if (thread_)
        return;
    run([this, request = watched(std::move(request))] {
        add_drawing::Preview preview = add_drawing::previewDrawing(request);
        QMetaObject::invokeMethod(
            this,
            [this, preview = std::move(preview)] {
                thread_->wait();
                delete thread_;
                thread_ = nullptr;
                emit previewed(preview);
            },
            Qt::QueuedConnection);
    });
}

void ImportTask::add(add_drawing::Request request, add_drawing::Preview preview) {
    if (thread_)
        return;
    run([this, request = watched(std::move(request)), preview = std::move(preview)] {
        add_drawing::Outcome outcome = add_drawing::addPreviewedPages(request, preview);
        QMetaObject::invokeMethod(
            this,
            [this, outcome = std::move(outcome)] {
                thread_->wait();
                delete thread_;
                thread_ = nullptr;
                emit added(outcome);
            },
            Qt::QueuedConnection);
    });
}

} // namespace binimus::parents
