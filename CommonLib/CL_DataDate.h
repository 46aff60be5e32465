#pragma once

// 1..12 for a text that starts with a three-letter English month ("JAN".."DEC",
// any case); 0 otherwise (also for null).
int Data_ConvertMonthToNumber(const char* text);

// Compares a date ("Mmm d yyyy") and time ("hh:mm:ss") with the build date and
// time of the program, field by field (year, month, day, hours, minutes,
// seconds): 1 later, -1 earlier, 0 the same. Missing or unreadable fields
// count as 0.
int Data_CompareDateTimeStringToCompiler(const char* date, const char* time);

// The same comparison against an explicit reference date and time.
int Data_CompareDateTimeStrings(const char* date, const char* time, const char* refDate, const char* refTime);
