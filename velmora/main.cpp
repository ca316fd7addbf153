/*
 * Installs the score editor, then runs the program and returns its result.
 */
#include "velmora/editor/frmTestVM.h"
#include "velmora/shell/VelmoraProgram.h"

int main(int argc, char** argv) {
    vl::installScoreEditor();
    return vl::runVelmora(argc, argv);
}
