/*
 * Reads and keeps options through QSettings and warns the user once when keeping fails. The
 * constructor decides whether settings_ exists, and the other methods follow from that: without it
 * Value gives the fallback and Keep goes straight to the warning. The reason in the warning comes
 * from WhyNotKept, which examines the path itself.
 */
#include "app/options.h"

#include "platform/dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where QSettings keeps the options of organisation and application "Zentrix" on Linux.
QString SettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Zentrix/Zentrix.conf");
}

// A missing file gives false, so that a first run can create it. Links are followed: one to a
// regular file passes.
bool IsOtherThanRegular(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

}  // namespace

TOptions::TOptions(QWidget* owner) : owner_(owner), path_(SettingsPath())
{
    if (!IsOtherThanRegular(path_))
        settings_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
}

TOptions::~TOptions() = default;

QVariant TOptions::Value(const QString& key, const QVariant& fallback) const
{
    return settings_ ? settings_->value(key, fallback) : fallback;
}

void TOptions::Keep(const QString& key, const QVariant& value)
{
    if (settings_) {
        settings_->setValue(key, value);
        // setValue() alone may leave the value in memory; sync() writes it now, so that status()
        // can tell of a failure.
        settings_->sync();
        if (settings_->status() == QSettings::NoError)
            return;
    }
    if (warned_)
        return;
    // Set before the box opens, so that another failure while it is open stays quiet.
    warned_ = true;
    MessageBox(owner_,
               QStringLiteral("Cannot save settings\n\n%1: %2\n\nThe options chosen now last "
                              "until Zentrix ends.")
                   .arg(path_, WhyNotKept()),
               QStringLiteral("Error"), MB_ICONEXCLAMATION, MB_OK);
}

// QSettings tells only that it failed; the file, or the folder that would hold it, says why.
QString TOptions::WhyNotKept() const
{
    QByteArray target = QFile::encodeName(path_);
    struct stat status {};
    if (::stat(target.constData(), &status) == 0) {
        if (!S_ISREG(status.st_mode))
            return QStringLiteral("not a regular file");
    } else if (errno == ENOENT) {
        // With no file yet, the folder has to be writable. If that is missing too, access() fails
        // below and its errno gives the reason.
        target = QFile::encodeName(QFileInfo(path_).absolutePath());
    } else {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    if (::access(target.constData(), W_OK) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QStringLiteral("the file cannot be written");
}
