// empty.cpp — keeps a library that has no sources of its own yet buildable.
