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

namespace {

bool open_dialog(QWidget* parent, const Request& request, bool saving, const QString& suggested,
                 std::function<void(QString)> done) {
    if (current()) return false;
    auto* dialog = new QFileDialog(parent, request.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setNameFilter(filter_of(request));
    dialog->setOption(QFileDialog::DontUseNativeDialog, !native());
    if (saving) {
        // Qt's own dialog asks about an existing file in a nested modal box
        // that an outside caller answering the dialog could not reach.
        dialog->setOption(QFileDialog::DontConfirmOverwrite, !native());
        QFileInfo start(suggested);
        dialog->setDirectory(start.absolutePath());
        dialog->selectFile(start.fileName());
        if (!start.suffix().isEmpty()) dialog->setDefaultSuffix(start.suffix());
    }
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

} // namespace

bool open_file(QWidget* parent, const Request& request, std::function<void(QString)> done) {
    return open_dialog(parent, request, false, QString(), std::move(done));
}

bool save_file(QWidget* parent, const Request& request, const QString& suggested,
               std::function<void(QString)> done) {
    return open_dialog(parent, request, true, suggested, std::move(done));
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
