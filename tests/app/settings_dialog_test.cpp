// The settings dialog on its own: the fields as given, as typed, and refused with a reason.
#include "app/settings_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "app/settings_fields.h"
#include "app/widget_test_support.h"
#include "support/temporary_folder.h"

namespace vantrel::test {
namespace {

class SettingsDialogTest : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void Open(const Settings& settings) {
        dialog_ = std::make_unique<SettingsDialog>(settings);
        dialog_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    }

    template <class Control>
    Control& Find(const char* name) {
        auto* control = dialog_->findChild<Control*>(QString::fromUtf8(name));
        if (!control) throw std::runtime_error(std::string("no control ") + name);
        return *control;
    }

    QLineEdit& Field(const char* name) { return Find<QLineEdit>(name); }

    // Replaces the field's text as a person does: select all, type.
    void Type(const char* field, const QString& text) {
        QLineEdit& edit = Field(field);
        edit.setFocus();
        edit.selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(&edit, Qt::Key_Delete);
        } else {
            TypeText(edit, text);
        }
    }

    void Confirm() {
        QTest::mouseClick(dialog_->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    }

    // The reason shown beside the field, empty when none shows.
    QString Problem(const char* field) {
        const auto& label = Find<QLabel>((std::string(field) + "_问题").c_str());
        return label.isVisibleTo(dialog_.get()) ? label.text() : QString();
    }

    TemporaryFolder folder_;
    std::unique_ptr<SettingsDialog> dialog_;
};

Settings SomeSettings(const std::filesystem::path& folder) {
    Settings settings;
    settings.downloadFolder = folder;
    settings.bookFolders = false;
    settings.numberedNames = true;
    settings.tags = true;
    settings.proxy = "socks5h://127.0.0.1:1080";
    settings.limitRate = 3 * 1024 * 1024;
    settings.pauseBetweenChapters = 2.5;
    return settings;
}

TEST_F(SettingsDialogTest, ShowsTheSettingsItIsGiven) {
    ASSERT_NO_FATAL_FAILURE(Open(SomeSettings(folder_.path())));
    EXPECT_EQ(Field("下载文件夹").text(), QString::fromStdString(folder_.path().string()));
    EXPECT_FALSE(Find<QCheckBox>("每本书存入自己的文件夹").isChecked());
    EXPECT_TRUE(Find<QCheckBox>("文件名前加章节序号").isChecked());
    EXPECT_TRUE(Find<QCheckBox>("写入标签").isChecked());
    EXPECT_EQ(Field("代理服务器").text(), QString("socks5h://127.0.0.1:1080"));
    EXPECT_EQ(Field("限速").text(), QString("3"));
    EXPECT_EQ(Find<QComboBox>("限速单位").currentText(), QString("MB/s"));
    EXPECT_EQ(Field("章节间隔").text(), QString("2.5"));
    EXPECT_FALSE(Field("代理服务器").toolTip().isEmpty()) << "the field's words are not explained";
}

TEST_F(SettingsDialogTest, ConfirmingUnchangedFieldsGivesTheSameSettingsBack) {
    for (std::optional<std::string> proxy :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("http://proxy:3128")}) {
        Settings settings = SomeSettings(folder_.path());
        settings.proxy = proxy;
        settings.limitRate = 1000;  // not a whole number of KB/s
        ASSERT_NO_FATAL_FAILURE(Open(settings));
        Confirm();
        EXPECT_EQ(dialog_->result(), QDialog::Accepted);
        EXPECT_EQ(dialog_->value(), settings) << proxy.value_or("(environment)");
    }
}

TEST_F(SettingsDialogTest, TypedFieldsBecomeTheSettings) {
    ASSERT_NO_FATAL_FAILURE(Open(SomeSettings(folder_.path())));
    const std::filesystem::path other = folder_.path() / "新书";
    Type("下载文件夹", QString::fromStdString(other.string()));
    ClickBox(Find<QCheckBox>("每本书存入自己的文件夹"));
    ClickBox(Find<QCheckBox>("写入标签"));
    Type("代理服务器", "无");
    Type("限速", "512");
    QComboBox& unit = Find<QComboBox>("限速单位");
    unit.setFocus();
    QTest::keyClick(&unit, Qt::Key_Up);  // MB/s to KB/s
    Type("章节间隔", "0");
    Confirm();

    ASSERT_EQ(dialog_->result(), QDialog::Accepted);
    Settings expected = SomeSettings(folder_.path());
    expected.downloadFolder = other;
    expected.bookFolders = true;
    expected.tags = false;
    expected.proxy = "";
    expected.limitRate = 512 * 1024;
    expected.pauseBetweenChapters = 0;
    EXPECT_EQ(dialog_->value(), expected);
}

TEST_F(SettingsDialogTest, EmptyFieldsMeanTheEnvironmentsProxyNoLimitAndNoPause) {
    ASSERT_NO_FATAL_FAILURE(Open(SomeSettings(folder_.path())));
    Type("代理服务器", "");
    Type("限速", "");
    Type("章节间隔", "");
    Confirm();
    ASSERT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->value().proxy, std::nullopt);
    EXPECT_EQ(dialog_->value().limitRate, 0);
    EXPECT_EQ(dialog_->value().pauseBetweenChapters, 0);
}

TEST_F(SettingsDialogTest, BadValuesAreRefusedWithTheirReasonsAndTheDialogStays) {
    const std::filesystem::path file = folder_.path() / "a-file";
    std::ofstream(file) << "not a folder";
    ASSERT_NO_FATAL_FAILURE(Open(SomeSettings(folder_.path())));
    Type("下载文件夹", QString::fromStdString(file.string()));
    Type("代理服务器", "ftp://proxy:21");
    Type("限速", "-1");
    Type("章节间隔", "soon");
    Confirm();

    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    EXPECT_EQ(Problem("下载文件夹"), QString("这是一个文件，不是文件夹"));
    EXPECT_TRUE(Problem("代理服务器").contains("socks5h://"))
        << Problem("代理服务器").toStdString();
    EXPECT_EQ(Problem("限速"), QString("请填写不小于 0 的数"));
    EXPECT_EQ(Problem("章节间隔"), QString("请填写不小于 0 的秒数"));
    EXPECT_EQ(Find<QLabel>("限速_问题").palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(dialog_->value(), SomeSettings(folder_.path())) << "a refused value was kept";

    // Mended fields lose their reasons; the others keep them.
    Type("下载文件夹", QString::fromStdString(folder_.path().string()));
    Type("限速", "10");
    Confirm();
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(Problem("下载文件夹"), QString());
    EXPECT_EQ(Problem("限速"), QString());
    EXPECT_NE(Problem("代理服务器"), QString());

    Type("代理服务器", "http://127.0.0.1:3128");
    Type("章节间隔", "1");
    Confirm();
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->value().proxy, "http://127.0.0.1:3128");
}

struct FieldCase {
    const char* text;
    bool accepted;
};

TEST(SettingsFieldsTest, ProxyAddresses) {
    const FieldCase cases[] = {
        {"http://proxy:3128", true},
        {"HTTPS://proxy.example", true},
        {"socks5://127.0.0.1:1080", true},
        {"socks5h://user:secret@proxy:1080", true},
        {"http://[::1]:8080", true},
        {"proxy:3128", false},  // curl would guess http; the user should say so
        {"ftp://proxy", false},
        {"socks4://proxy:1080", false},
        {"http://", false},
        {"http:///path", false},
        {"http://proxy:99999", false},
        {"http://pro xy", false},
    };
    for (const FieldCase& c : cases) {
        const auto reading = ReadProxyField(QString::fromUtf8(c.text));
        EXPECT_EQ(reading.problem.isEmpty(), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(reading.value, std::string(c.text)) << c.text;
        }
    }
}

TEST(SettingsFieldsTest, RatesInBothUnits) {
    struct RateCase {
        const char* text;
        RateUnit unit;
        std::int64_t bytes;  // -1: refused
    } const cases[] = {
        {"", RateUnit::kKilobytes, 0},
        {"0", RateUnit::kMegabytes, 0},
        {" 100 ", RateUnit::kKilobytes, 102'400},
        {"1.5", RateUnit::kMegabytes, 1'572'864},
        {"0.0001", RateUnit::kKilobytes, 1},  // a tiny limit stays a limit
        {"1e3", RateUnit::kKilobytes, 1'024'000},
        {"-0.5", RateUnit::kKilobytes, -1},
        {"1,5", RateUnit::kKilobytes, -1},
        {"inf", RateUnit::kKilobytes, -1},
        {"nan", RateUnit::kKilobytes, -1},
        {"1e300", RateUnit::kMegabytes, -1},
        {"十", RateUnit::kKilobytes, -1},
    };
    for (const RateCase& c : cases) {
        const auto reading = ReadLimitRateField(QString::fromUtf8(c.text), c.unit);
        if (c.bytes < 0) {
            EXPECT_FALSE(reading.problem.isEmpty()) << c.text;
        } else {
            EXPECT_EQ(reading.problem, QString()) << c.text;
            EXPECT_EQ(reading.value, c.bytes) << c.text;
        }
    }
    // What a field shows reads back as the same limit.
    for (std::int64_t bytes : {0L, 1L, 1000L, 1024L, 1536L, 1'048'576L, 5'000'000L}) {
        const RateFieldText text = LimitRateFieldText(bytes);
        EXPECT_EQ(ReadLimitRateField(text.number, text.unit).value, bytes) << bytes;
    }
}

TEST(SettingsFieldsTest, FoldersAndPauses) {
    EXPECT_FALSE(ReadFolderField("").problem.isEmpty());
    EXPECT_FALSE(ReadFolderField("downloads/yousheng").problem.isEmpty());
    EXPECT_EQ(ReadFolderField("/nonexistent/yousheng/").value, "/nonexistent/yousheng");
    EXPECT_EQ(ReadFolderField("~/书").value,
              std::filesystem::path((QDir::homePath() + "/书").toStdU16String()));
    EXPECT_EQ(ReadPauseField("86400").value, 86400);
    EXPECT_FALSE(ReadPauseField("86401").problem.isEmpty());
    EXPECT_EQ(ReadPauseField("0.25").value, 0.25);
}

}  // namespace
}  // namespace vantrel::test
