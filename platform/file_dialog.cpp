#include "platform/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>

namespace FileDialog {

namespace {

QPointer<QFileDialog>& shown() {
    static QPointer<QFileDialog> dialog;
    return dialog;
}

bool& native() {
    static bool on = true;
    return on;
}

} // namespace

QString filter_of(const Request& request) {
    return QString("%1 (%2)").arg(request.description, request.patterns.join(' '));
}

bool open_file(QWidget* parent, const Request& request, std::function<void(QString)> done) {
    if (current()) return false;
    auto* dialog = new QFileDialog(parent, request.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(filter_of(request));
    dialog->setOption(QFileDialog::DontUseNativeDialog, !native());
    dialog->setWindowModality(Qt::ApplicationModal);
    // Answered once, whichever way the dialog closes.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done, answered](int result) {
        if (*answered) return;
        *answered = true;
        QStringList files = dialog->selectedFiles();
        bool chosen = result == QDialog::Accepted && !files.isEmpty();
        done(chosen ? files.first() : QString());
    });
    shown() = dialog;
    dialog->open();
    return true;
}

QFileDialog* current() {
    // A closed dialog lingers until its deferred deletion.
    QFileDialog* dialog = shown();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

bool answer(const QString& path) {
    QFileDialog* dialog = current();
    if (!dialog) return false;
    if (path.isEmpty()) {
        dialog->reject();
        return true;
    }
    // As a person would: go to the file's folder and type its name.
    QFileInfo file(path);
    dialog->setDirectory(file.absolutePath());
    if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
        name->setText(file.fileName());
    else
        dialog->selectFile(file.absoluteFilePath());
    // Through the base, where accept is public; it is the file dialog's own that runs.
    static_cast<QDialog*>(dialog)->accept();
    return !dialog->isVisible();
}

void use_native(bool on) {
    native() = on;
}

} // namespace FileDialog
