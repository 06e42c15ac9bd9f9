/*
 * Passes the command line to tracker_tool_main and returns its exit status.
 */
#include "tracker/tool/tracker_tool.h"

int main(int argc, char** argv) { return tracker_tool_main(argc, argv); }
