/*
 * Passes the command line to DesktopMain, whose result becomes the exit code.
 */
#include "apps/quorvale/DesktopRunner.h"

int main(int argc, char** argv)
{
    return DesktopMain(argc, argv);
}
