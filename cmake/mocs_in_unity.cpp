// The target's moc code, compiled in its unity batch (see KdAutomoc.cmake).
#include "mocs_compilation.cpp"
