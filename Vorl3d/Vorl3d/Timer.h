// The engine's time base: 64-bit ticks and their conversion to seconds.
#pragma once

extern unsigned long long gTimerFrequency;
extern float gOOTimerFrequency;
extern unsigned long long gVORLStartTime;

namespace JUX {
void TimerInit();
unsigned long long TimerGet();
float TimerToSeconds(unsigned long long ticks);
unsigned long long TimerGetElapsed(unsigned long long& last, unsigned int reset);
int TimerIsElapsed(unsigned long long& last, unsigned long long interval);
}  // namespace JUX
