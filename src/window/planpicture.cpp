#include "window/planpicture.h"

#include <memory>

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "canvas/canvas.h"
#include "canvas/realscroll.h"
#include "document/memoryform.h"
#include "window/builderwindowimp.h"

namespace {

// A picture that does not scroll: a fixed client area, a painter on its device opened on first
// use, and nothing to repaint.
class TPictureSurface final : public canvas::TPaintSurface, public realscroll::TScrollHost {
public:
    TPictureSurface(QPaintDevice* device, const QSize& size, const QPaintDevice& metrics)
        : device(device), size(size), metrics(metrics)
    {
    }
    TPictureSurface(const TPictureSurface&) = delete;
    TPictureSurface& operator=(const TPictureSurface&) = delete;

    QPainter& Painter(bool* opened) override
    {
        const bool opening = !painter.isActive();
        if (opening) {
            painter.begin(device);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
        }
        if (opened != nullptr) {
            *opened = opening;
        }
        return painter;
    }
    const QPaintDevice& MetricsDevice() const override { return metrics; }
    realscroll::TScrollMapping& Mapping() override { return mapping; }
    void InvalidateDevice(const QRect&) override {}
    void InvalidateAllDevice() override {}
    // Finishes the drawing; false when the device could not be painted on.
    bool End() { return !painter.isActive() || painter.end(); }

    int ClientWidth() const override { return size.width(); }
    int ClientHeight() const override { return size.height(); }
    int PixelRange(bool vertical) const override { return range[vertical ? 1 : 0]; }
    void SetPixelRange(bool vertical, int pixels) override { range[vertical ? 1 : 0] = pixels; }
    int PixelPosition(bool) const override { return 0; }
    void SetPixelPosition(bool, int) override {}
    void SetLineStep(bool, int) override {}

private:
    QPaintDevice* device;
    QSize size;
    const QPaintDevice& metrics;
    int range[2] = {0, 0};
    realscroll::TScrollMapping mapping{this};
    QPainter painter;
};

// Draws the plan on the device through the plan view, with a form of its own: the window's
// progress bar and status panels are left alone.
bool DrawPlan(TModel& model, TPlanCase shown, QPaintDevice* device, const QSize& size,
              const QPaintDevice& metrics)
{
    TPictureSurface surface(device, size, metrics);
    canvas::GBuilderWindow window(
        [&surface] { return std::make_unique<canvas::GBuilderWindowImp>(&surface); });
    TMemoryForm form;
    TDrawingView view(&form, &window, &model);
    view.ChooseCase(shown);
    return surface.End();
}

} // namespace

QImage PlanImage(TModel& model, TPlanCase shown, const QSize& size)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    DrawPlan(model, shown, &image, image.size(), image);
    return image;
}

QString WritePlanFile(TModel& model, TPlanCase shown, const QSize& size, const QString& path)
{
    QByteArray bytes;
    if (QFileInfo(path).suffix().compare("svg", Qt::CaseInsensitive) == 0) {
        QBuffer buffer(&bytes);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QCoreApplication::translate("Orvane", "Orvane plan"));
        // Fonts are measured at the screen's 96 dots per inch, as on an image.
        svg.setResolution(96);
        QImage metrics(1, 1, QImage::Format_RGB32);
        if (!DrawPlan(model, shown, &svg, size, metrics)) {
            return QCoreApplication::translate("Orvane", "the SVG could not be drawn");
        }
    } else {
        const QImage image = PlanImage(model, shown, size);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) {
            return QCoreApplication::translate("Orvane", "the PNG could not be encoded");
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        return file.errorString();
    }
    return {};
}
