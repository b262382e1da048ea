#include "cli.h"
namespace sniper::app {
int runCli(int, char**) { return 0; }
}
