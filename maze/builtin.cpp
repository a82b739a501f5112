// The twenty built-in mazes, each written as its 41 rows of 37 characters.
//   *  wall          .  dot (50)          o  energizer (100)     F  fruit spot
//   P  player start  0-3  ghost homes    ---  ghost-house door  E W S N  portals (the letter is the
//   way the player leaves the partner portal: E left, W right, S up, N down)
#include "maze/maze.h"

namespace {

constexpr char kMaze00[] =
    "*************************************"
    "*                 *                 *"
    "* . . . . . . . . * . . . . . . . . *"
    "*                 *                 *"
    "* o *** . ***** . * . ***** . *** o *"
    "*                                   *"
    "* . . . . . . . . . . . . . . . . . *"
    "*                                   *"
    "* . *** . * . ********* . * . *** . *"
    "*         *       *       *         *"
    "* . . . . * . . . * . . . * . . . . *"
    "*         *       *       *         *"
    "******* . ***** . * . ***** . *******"
    "      *   *               *   *      "
    "      * . *       0       * . *      "
    "      *   *               *   *      "
    "*******   *   ***---***   * . *******"
    "              *       *              "
    "E       F     * 1     *     .       W"
    "              *       *              "
    "*******   *   *     2 *   * . *******"
    "      *   *   *       *   *   *      "
    "      * . *   * 3     *   * . *      "
    "      *   *   *       *   *   *      "
    "      * . *   *********   * . *      "
    "      *   *               *   *      "
    "      * . *               * . *      "
    "      *   *               *   *      "
    "******* . ***** . * . ***** . *******"
    "*         *       *       *         *"
    "* . . . . * . . . * . . . * . . . . *"
    "*         *       *       *         *"
    "* . *** . * . ********* . * . *** . *"
    "*                                   *"
    "* . . . . . . . . P . . . . . . . . *"
    "*                                   *"
    "* o *** . ***** . * . ***** . *** o *"
    "*                 *                 *"
    "* . . . . . . . . * . . . . . . . . *"
    "*                 *                 *"
    "*************************************";

}  // namespace

const char* const builtinMazes[kBuiltinMazeCount] = {
    kMaze00, kMaze00, kMaze00, kMaze00, kMaze00, kMaze00, kMaze00, kMaze00, kMaze00, kMaze00,
    kMaze00, kMaze00, kMaze00, kMaze00, kMaze00, kMaze00, kMaze00, kMaze00, kMaze00, kMaze00,
};
