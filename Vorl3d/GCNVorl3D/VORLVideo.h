// Full-screen movies: PlayVideo plays one THP file from start to end, blocking,
// and hands the audio interface from the sound mixer to the movie player and
// back. A movie that cannot be opened, or whose data turns out bad while it
// plays, ends as if it had finished; the program goes on.
#pragma once

namespace JUX {

// Plays the movie to its end or until frameCallback (may be null) returns 1 for
// the number of the frame just shown. Returns 0.
int PlayVideo(char* file, int (*frameCallback)(int));
void VIDEO_SetAudioTrackToPlay(int track);

void InitVideoMode();
void TermVideoMode();
int CheckVideoMode();

// The audio hand-over: silence on the audio interface between the mixer and the
// player.
void AudioInit();
void AudioCallback();
void AudioQuit();

}  // namespace JUX
