// The owner of a precompiled header of the test programs (tests/support/CMakeLists.txt): a program of
// its own, so that the header is compiled as the test programs' files are (position-independent
// executable code); it is never run.
int main()
{
    return 0;
}
