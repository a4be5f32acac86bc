// Test helpers live in this library; the test executables use GoogleTest's main.
