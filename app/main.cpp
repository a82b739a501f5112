// The program's entry: the command line is ignored, the game never returns from here.
#include <SDL.h>

#include "app/app.h"

int main(int, char**) { return runNibbex(); }
