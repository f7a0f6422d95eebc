#include <array>
#include <csignal>
#include <cstdio>

#include "tests/backends/cloud/CloudFixture.h"

namespace LocalCloud {
namespace {

class CloudProgram : public CloudFixture {
protected:
    std::string Command() const
    {
        return "'" CIRREL_CLOUD_PROGRAM "' --data '" + m_folder.string() + "' --user eve:access:secret --space s";
    }
};

std::string ReadLine(std::FILE* output)
{
    std::array<char, 100> line{};
    return std::fscanf(output, "%99s", line.data()) == 1 ? line.data() : "";
}

TEST_F(CloudProgram, ServesItsUsersUntilItIsTerminated)
{
    std::FILE* const output = ::popen(("echo $$; exec " + Command() + " </dev/null").c_str(), "r");
    const pid_t process = std::stoi(ReadLine(output));
    const Message folder{"/project/s/project/createFolder",
                         R"({"name": "n", "description": "", "parentFolderId": ""})"};
    const auto result = httplib::Client(ReadLine(output)).send(Sign(folder, {"eve", "access", "secret"}));
    EXPECT_EQ(result ? result->status : 0, 200);

    ::kill(process, SIGTERM);
    EXPECT_EQ(::pclose(output), 0);
}

TEST_F(CloudProgram, EndsWhenItsInputCloses)
{
    EXPECT_EQ(::pclose(::popen((Command() + " >/dev/null").c_str(), "w")), 0);
}

TEST_F(CloudProgram, EndsWithItsParent)
{
    std::FILE* const output = ::popen(("echo $$; " + Command() + " </dev/null & wait").c_str(), "r");
    const pid_t parent = std::stoi(ReadLine(output));
    EXPECT_TRUE(ReadLine(output).starts_with("http://127.0.0.1:"));

    ::kill(parent, SIGKILL);
    EXPECT_EQ(ReadLine(output), "");
    ::pclose(output);
}

}  // namespace
}  // namespace LocalCloud
