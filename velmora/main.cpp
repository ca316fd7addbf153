#include "velmora/shell/VelmoraProgram.h"

int main(int argc, char** argv) { return vl::runVelmora(argc, argv); }
