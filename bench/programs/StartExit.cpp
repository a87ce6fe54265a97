// The baseline of a whole-process time: a program that only starts and exits (the C library
// alone is loaded).

int main() {
    return 0;
}
