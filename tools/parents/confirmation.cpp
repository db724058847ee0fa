/*
 * Gives the default Confirmation: a modal question box with no title, Yes and Cancel, Cancel
 * chosen beforehand, true only on Yes.
 */
#include "confirmation.h"

#include <QMessageBox>

namespace binimus::parents {

Confirmation askWithMessageBox() {
    return [](QWidget* parent, const QString& question) {
        return QMessageBox::question(parent, QString(), question,
                                     QMessageBox::Yes | QMessageBox::Cancel,
                                     QMessageBox::Cancel) == QMessageBox::Yes;
    };
}

} // namespace binimus::parents
