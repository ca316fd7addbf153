#pragma once

// The whole program behind its main(): the application object, the
// program's services, the libraries' registration, the main frame with its
// start-up, and the event loop. argv[1], when given, is the path of a
// document to open, taken as it is.
namespace vl {

int runVelmora(int argc, char** argv);

} // namespace vl
