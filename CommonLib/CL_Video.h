// Full-screen movies by index (see strVideoFileNames in CL_GameData.h): one
// movie at a time through the engine's player, which blocks the frame loop;
// any pad's newly pressed button stops it. The bonus clips play one after
// another in an endless loop where Z skips ahead, A goes back and any other
// button leaves.
#pragma once

// Plays movie index (0 to 30) to its end or until a button stops it. With
// humansOnly set, a computer seat's pad cannot stop it while any person plays.
// 1 when a button stopped the movie, 0 when it ran to its end (or could not be
// played: an index out of range or a missing file ends at once with 0).
int PlayAVideo(int index, int humansOnly);
// The movie player's per-frame check: 1 stops the movie.
int VideoCheckForButton(int frame);
// The twenty bonus clips in a loop; 1 when the player leaves it.
int PlayCheatVideos();

// Whether the stop of the last movie asked for the next clip (Z) or the
// previous one (A); for the bonus clip loop and tests.
int Video_GetAborted();
int Video_GetFastForward();
int Video_GetRewind();
// Called with the index as each movie starts (a debugging and test aid).
extern void (*gPlayAVideoHook)(int index);
// Frames of the last movie that reached the screen (0: it could not be played).
int Video_GetFramesShown();
