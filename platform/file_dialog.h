#pragma once
// Picking one file to open with the platform's file dialog (the desktop's
// native one where there is one). The dialog is opened without blocking: the
// answer comes later, on the user-interface thread. An outside caller (the
// driver) can answer the dialog on show with a path, as a person would.
#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;
class QWidget;

namespace FileDialog {

struct Request {
    QString title;
    // One filter: its description and its name patterns.
    QString description;
    QStringList patterns;
};

// Opens the dialog over parent; done gets the chosen path, or "" when the
// dialog is cancelled or gives none. One dialog at a time: while one is open
// another request is refused (false).
bool open_file(QWidget* parent, const Request& request, std::function<void(QString)> done);
// The same for a new file to write: the dialog starts at the suggested path
// and takes a path with no file at it. The caller writes the file.
bool save_file(QWidget* parent, const Request& request, const QString& suggested,
               std::function<void(QString)> done);

// The dialog on show, or none.
QFileDialog* current();
// Answers the dialog on show with a path as a person choosing it would, or
// cancels it with ""; false when none is open or it does not take the path
// (a file that does not exist, for opening), and the dialog then stays open.
bool answer(const QString& path);

// Qt's own dialog instead of the desktop's, so that an outside caller can see
// and answer it (drive mode).
void use_native(bool native);

// The filter line of a request: "Fotografias (*.jpg *.png)".
QString filter_of(const Request& request);

} // namespace FileDialog
