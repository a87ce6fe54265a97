// The baseline of a whole-process time: a program that only starts and exits, built and linked
// as qelvar-cli is (C++ runtime included).

int main() {
    return 0;
}
