#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace binimus::parents {

// Asks the parent a yes-or-no question before something is deleted; the
// window tests answer it themselves.
using Confirmation = std::function<bool(QWidget* parent, const QString& question)>;

Confirmation askWithMessageBox();

} // namespace binimus::parents
