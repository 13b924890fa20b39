// The ends that reach the game as signals rather than through its window.
#pragma once

// startUp, right after SDL_Init, which makes TERM and INT close requests.
// Makes HUP one too (a closed terminal), unless it is ignored (nohup). When
// the launcher asked for it by setting QUARVEL_LAUNCHER_PID to its own
// process id, so is the launcher's death, also one before this call; a game
// that another program started and left is not ended.
void closeOnHangUpAndLauncherDeath();
