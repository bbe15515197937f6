#pragma once
// A main window shown with its area of child windows, as the program's is:
// the room a framed form may take and be centred in.

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

namespace kd::test {

struct ShownMainArea {
    QMainWindow main;
    QMdiArea* area = new QMdiArea;

    explicit ShownMainArea(int width = 1280, int height = 900)
    {
        main.setCentralWidget(area);
        main.resize(width, height);
        main.show();
        QApplication::processEvents();
    }
};

}  // namespace kd::test
