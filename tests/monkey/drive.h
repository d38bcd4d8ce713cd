#pragma once
// What the monkey, crash, soak and full-disk tests share: the app in drive
// mode on a data folder, the saved file as the store's own loader reads it,
// and the checks of a whole, in-range file.
#include "tests/support/child_app.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QtTest>

#include <cstdlib>

namespace Drive {

inline const QStringList ARGS = {"--drive", "--fake-speech", "--now", "2027-03-15T10:00"};
// Good and damaged pictures for the goal editor's file dialog.
inline const QString PHOTOS = QStringLiteral(TEST_DATA_DIR "/photo");

// A whole number from the environment (the make targets set the long runs).
inline int env_int(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

inline QList<int> env_seeds(const char* name, QList<int> fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    QList<int> out;
    for (const QString& s : QString(v).split(' ', Qt::SkipEmptyParts)) out << s.toInt();
    return out;
}

inline QString data_dir(const QString& home) {
    return QDir(home).filePath("Maralume");
}

inline QByteArray file_bytes(const QString& home) {
    QFile f(QDir(data_dir(home)).filePath("progress.json"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Files a save in progress leaves beside the progress file.
inline QStringList temp_files(const QString& home) {
    QStringList out;
    for (const QString& n : QDir(data_dir(home)).entryList(QDir::Files | QDir::Hidden))
        if (n.contains(".tmp-")) out << n;
    return out;
}

// The progress file as the store loads it (maralume-tool load-progress), or
// an empty object when the tool gives nothing.
inline QJsonObject loaded(const QString& home) {
    QProcess tool;
    tool.start(TOOL_PATH, {"load-progress", QDir(data_dir(home)).filePath("progress.json")});
    if (!tool.waitForFinished(60000)) return {};
    return QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
}

// Empty when the file is whole and in range: it parses as the store's saved
// object with every key, and loading it changes nothing (every number is
// already within what the loader allows).
inline QString whole_file_fault(const QString& home) {
    const QByteArray bytes = file_bytes(home);
    QJsonParseError e{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &e);
    if (e.error != QJsonParseError::NoError || !doc.isObject())
        return QString("progress.json is not a JSON object (%1 bytes: %2)")
            .arg(bytes.size())
            .arg(e.errorString());
    const QJsonObject file = doc.object();
    const QJsonObject load = loaded(home);
    if (load.size() != 31) return QString("the loader gave %1 keys").arg(load.size());
    if (file.keys() != load.keys()) return "the file's keys are not the store's 31";
    for (const QString& k : load.keys())
        if (load[k] != file[k])
            return QString("%1 changes on load: %2 becomes %3")
                .arg(k, QJsonDocument(QJsonArray{file[k]}).toJson(QJsonDocument::Compact),
                     QJsonDocument(QJsonArray{load[k]}).toJson(QJsonDocument::Compact));
    const int year = load["year"].toInt();
    const double shells = load["shells"].toDouble(), spent = load["spent"].toDouble();
    if (year < 1 || year > 4) return "year out of range";
    if (shells < 0 || spent < 0 || spent > shells) return "shells or spent out of range";
    for (const QJsonValue& v : load["stars"].toObject())
        if (v.toInt() < 1 || v.toInt() > 3) return "a star count out of 1..3";
    if (load["days"].toObject().size() > 60) return "more than 60 day records";
    return {};
}

inline QJsonArray sorted(const QJsonArray& a) {
    QStringList ids;
    for (const QJsonValue& v : a) ids << v.toString();
    ids.sort();
    return QJsonArray::fromStringList(ids);
}

// What the monkey reports as earned, from the saved form the same way.
inline QJsonObject earned_in(const QJsonObject& saved) {
    QJsonObject stars;
    const QJsonObject s = saved["stars"].toObject();
    for (auto it = s.begin(); it != s.end(); ++it) stars[it.key()] = it.value().toInt();
    QJsonArray medals;
    for (const QString& k : saved["medals"].toObject().keys()) medals.append(k);
    const QJsonObject stats = saved["stats"].toObject();
    return QJsonObject{{"shells", saved["shells"].toInt()},
                       {"spent", saved["spent"].toInt()},
                       {"stars", stars},
                       {"owned", sorted(saved["owned"].toArray())},
                       {"bought", sorted(saved["bought"].toArray())},
                       {"medals", sorted(medals)},
                       {"right", stats["right"].toInt()},
                       {"rounds", stats["rounds"].toInt()}};
}

// The monkey's report of what it had seen as earned, the same fields.
inline QJsonObject earned_shown(const QJsonObject& step) {
    QJsonObject e = step["earned"].toObject();
    return QJsonObject{{"shells", e["shells"]},
                       {"spent", e["spent"]},
                       {"stars", e["stars"]},
                       {"owned", sorted(e["owned"].toArray())},
                       {"bought", sorted(e["bought"].toArray())},
                       {"medals", sorted(e["medals"].toArray())},
                       {"right", e["right"]},
                       {"rounds", e["rounds"]}};
}

// Whether an unfinished round in the file is one the home screen offers.
inline bool resumable(const QJsonObject& file) {
    const QJsonObject p = file["paused"].toObject();
    const int index = p["index"].toInt(-1);
    return !p.isEmpty() && p["year"].toInt() == file["year"].toInt() && index > 0 &&
           index < p["questions"].toArray().size();
}

inline QString dump(const QJsonObject& o) {
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace Drive
