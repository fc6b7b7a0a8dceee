/*
 * Feeds settings text to ServiceSettings::parse and checks which values are taken and which fall
 * back to the defaults. The last test goes through load instead, with an environment variable set,
 * to show that a valid port there is used and an unreadable one is not.
 */
#include "ServiceSettings.h"

#include "ScopedOverride.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ServiceSettings, DefaultsAreLoopbackOnPort5454)
{
    kv::ServiceSettings s = kv::ServiceSettings::parse("");
    EXPECT_EQ(s.port, 5454);
    EXPECT_FALSE(s.networkService);
    EXPECT_TRUE(s.allowedPeers.empty());
    EXPECT_TRUE(s.serviceGroup.empty());
    EXPECT_EQ(s.maxConnections, 256u);
    EXPECT_EQ(s.maxConnectionsPerPeer, 0u) << "derived from MaxConnections";
    EXPECT_EQ(s.memoryBudgetMiB, 128u);
    EXPECT_EQ(s.idleTimeout, 30.0);
}

TEST(ServiceSettings, ReadsTheLimitsAndKeepsTheDefaultsForBadValues)
{
    kv::ServiceSettings s = kv::ServiceSettings::parse(
        "ServiceGroup = lumeroc\nMaxConnections = 40\nMaxConnectionsPerPeer = 12\nMemoryBudget = 64\nIdleTimeout = 5\n");
    EXPECT_EQ(s.serviceGroup, "lumeroc");
    EXPECT_EQ(s.maxConnections, 40u);
    EXPECT_EQ(s.maxConnectionsPerPeer, 12u);
    EXPECT_EQ(s.memoryBudgetMiB, 64u);
    EXPECT_EQ(s.idleTimeout, 5.0);
    // Zero, a negative number, trailing letters, nothing at all and a number beyond 32 bits: each
    // is refused whole, so "12x" is not read as 12. All four keys get the same bad value in one
    // text.
    for (const char* bad : {"0", "-3", "12x", "", "99999999999"}) {
        const std::string value = bad;
        kv::ServiceSettings b = kv::ServiceSettings::parse("MaxConnections = " + value + "\nMemoryBudget = " + value
                                                           + "\nIdleTimeout = " + value + "\nMaxConnectionsPerPeer = "
                                                           + value + "\n");
        EXPECT_EQ(b.maxConnections, 256u) << bad;
        EXPECT_EQ(b.maxConnectionsPerPeer, 0u) << bad;
        EXPECT_EQ(b.memoryBudgetMiB, 128u) << bad;
        EXPECT_EQ(b.idleTimeout, 30.0) << bad;
    }
}

TEST(ServiceSettings, ReadsPortNetworkServiceAndPeers)
{
    // The text also holds a comment after a value, a flag in capitals, uneven spaces round the
    // commas, an empty last list entry and an unknown key; none of them may disturb the rest.
    kv::ServiceSettings s = kv::ServiceSettings::parse(
        "# daemon\nPort = 6000\nNetworkService = TRUE  # on\nAllowedPeers = 192.168.1.20, 10.0.0.7 ,\nUnknown = 1\n");
    EXPECT_EQ(s.port, 6000);
    EXPECT_TRUE(s.networkService);
    EXPECT_EQ(s.allowedPeers, (std::vector<std::string>{"192.168.1.20", "10.0.0.7"}));
}

TEST(ServiceSettings, BadPortsKeepTheDefault)
{
    // 70000 is above 65535, the highest port number.
    for (const char* line : {"Port = 0", "Port = 70000", "Port = 12ab", "Port ="})
        EXPECT_EQ(kv::ServiceSettings::parse(line).port, 5454) << line;
}

TEST(ServiceSettings, EnvironmentPortWins)
{
    {
        // The returned object is held to the end of this block, which closes before the second
        // value is set.
        const auto port = lumeroc::test::scopedEnvironment("TORVANE_DEVICE_PORT", "45454");
        EXPECT_EQ(kv::ServiceSettings::load().port, 45454);
    }
    const auto port = lumeroc::test::scopedEnvironment("TORVANE_DEVICE_PORT", "not a port");
    EXPECT_EQ(kv::ServiceSettings::load().port, 5454);
}

} // namespace
