/*
 * Parses numbers in QLocale's C locale and hands typed text to QuoteTyped as UTF-8, turning the
 * result back into a QString.
 */
#include "app/typed.h"

#include "model/quote.h"

#include <QLocale>
#include <cmath>

std::optional<double> TypedNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || std::isnan(value))
        return std::nullopt;
    return value;
}

QString QuotedTyped(const QString& typed, const char* mark)
{
    return QString::fromStdString(QuoteTyped(typed.toStdString(), mark));
}
