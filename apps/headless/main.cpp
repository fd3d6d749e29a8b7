/*
 * Hands the process's arguments to HeadlessMain and returns its exit code.
 */
#include "apps/headless/HeadlessRunner.h"

int main(int argc, char** argv) { return HeadlessMain(argc, argv); }
