/*
 * Turns date and time texts into six integers ordered from year down to seconds and compares them
 * in that order, so the first field that differs decides. The comparison with the build runs the
 * compiler's own date and time texts through the same parser as the caller's.
 */
#include "CommonLib/CL_DataDate.h"

#include <ctype.h>
#include <stdio.h>

namespace {

struct DATETIME
{
    // The comparison depends on this order, most significant field first.
    int Field[6]; // year, month, day, hours, minutes, seconds
};

DATETIME Parse(const char* date, const char* time)
{
    DATETIME dt = {{0, 0, 0, 0, 0, 0}};
    if (date)
    {
        dt.Field[1] = Data_ConvertMonthToNumber(date);
        // Skip the month word, then read day and year.
        const char* p = date;
        while (*p && !isspace(static_cast<unsigned char>(*p)))
            ++p;
        int day = 0, year = 0;
        // Both numbers must be read or year and day stay 0, though the month is kept. %d skips
        // leading blanks, so the padded day in "Mar  5 2004" still parses.
        if (sscanf(p, "%d %d", &day, &year) == 2)
        {
            dt.Field[0] = year;
            dt.Field[2] = day;
        }
    }
    if (time)
    {
        int h = 0, m = 0, s = 0;
        if (sscanf(time, "%d:%d:%d", &h, &m, &s) == 3)
        {
            dt.Field[3] = h;
            dt.Field[4] = m;
            dt.Field[5] = s;
        }
    }
    return dt;
}

} // namespace

int Data_ConvertMonthToNumber(const char* text)
{
    static const char* const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    if (!text)
        return 0;
    for (int m = 0; m < 12; ++m)
    {
        int i = 0;
        // The test for the terminator stops a short text such as "JA" at i = 2, which is no match.
        while (i < 3 && text[i] && toupper(static_cast<unsigned char>(text[i])) == kMonths[m][i])
            ++i;
        if (i == 3)
            return m + 1;
    }
    return 0;
}

int Data_CompareDateTimeStrings(const char* date, const char* time, const char* refDate, const char* refTime)
{
    DATETIME a = Parse(date, time);
    DATETIME b = Parse(refDate, refTime);
    // Mar 5 against Feb 28 of one year: the years tie, then 3 > 2 returns 1 and the days are not
    // looked at.
    for (int i = 0; i < 6; ++i)
    {
        if (a.Field[i] > b.Field[i])
            return 1;
        if (a.Field[i] < b.Field[i])
            return -1;
    }
    return 0;
}

int Data_CompareDateTimeStringToCompiler(const char* date, const char* time)
{
    return Data_CompareDateTimeStrings(date, time, __DATE__, __TIME__);
}
