#include "app/app_flags.h"

AppFlags appFlags;
int AboutState = AboutHidden;
int difficulty = 0;
