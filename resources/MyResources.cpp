// The program's resources are compiled into this library (see CMakeLists.txt); this file gives it a body.
