// velnor_plain: the same dialogue printed the plain way, printf to standard
// output and fprintf to the report file for every text.  The baseline that
// bench/batch.sh measures the real program against; it prints the same
// bytes.
#include <cstdio>

#include "bench/plain_channel.hpp"
#include "common/input.hpp"
#include "dialogue/session.hpp"

int main() {
    std::FILE* report = std::fopen("velnor.txt", "w");
    velnor::PlainChannel out(stdout, report);
    velnor::FdInput input(0);
    velnor::run_session(input, out);
    out.flush();
    if (report != nullptr)
        (void)std::fclose(report);
    return 0;
}
