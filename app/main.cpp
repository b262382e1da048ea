/*
 * Hands the command line to runCli, whose result becomes the exit status.
 */
#include "cli.h"

int main(int argc, char** argv) { return sniper::app::runCli(argc, argv); }
