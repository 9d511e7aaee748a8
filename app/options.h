#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class QSettings;
class QWidget;

// The options remembered between runs, in the settings file of organisation and application
// "Zentrix". A settings file that is not a regular file is never opened (reading a FIFO would
// hold the start for ever): its options are the defaults and none is kept.
class TOptions {
public:
    // owner: the window of the warning.
    explicit TOptions(QWidget* owner);
    ~TOptions();

    QVariant Value(const QString& key, const QVariant& fallback) const;
    // Keeps the option for later runs. The first that cannot be kept says why, once a run:
    // the option still holds until the program ends.
    void Keep(const QString& key, const QVariant& value);

private:
    QString WhyNotKept() const;

    QWidget* owner_;
    QString path_;
    std::unique_ptr<QSettings> settings_;  // null while the file is not a regular file
    bool warned_ = false;
};
