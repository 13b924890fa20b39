// The ends that reach the game as signals rather than through its window.
#pragma once

// startUp, right after SDL_Init, which makes TERM and INT close requests.
// Makes HUP one too (a closed terminal), unless it is ignored (nohup).
void closeOnHangUp();
