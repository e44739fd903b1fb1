#include "shell/page_one.h"

int main(int argc, char** argv) { zx::startUp(argc, argv); }
