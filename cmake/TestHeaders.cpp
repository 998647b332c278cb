// The test programs' precompiled header is made with this program's flags (cmake/Vandrel.cmake,
// vandrel_test_headers). It runs no test of its own.
