/*
 * Splits the stored date into calendar fields, takes them as local time without shifting them, and
 * formats them in the default locale's short form.
 */
#include <correlation-module/ui/fcs_date_text.h>

#include <QDateTime>
#include <QLocale>

namespace fluctor {

std::string LocalDateTimeText(platform::OleDate date) {
    const platform::CalendarTime t = platform::calendarFromOleDate(date.value);
    const QDateTime time(QDate(t.year, t.month, t.day),
                         QTime(t.hour, t.minute, t.second, t.millisecond));
    return QLocale().toString(time, QLocale::ShortFormat).toStdString();
}

} // namespace fluctor
