#pragma once

#include <QtGlobal>

// How a lock takes its time tables, decided by its serial range when its data set is assembled:
// TimerPB_UT in blocks of eight slots (tables A and B), Timer_A_B in one frame per table, and
// Timer_ERROR for locks that take no time table.
enum class TimerModus : quint8 { Timer_ERROR, TimerPB_UT, Timer_A_B };
